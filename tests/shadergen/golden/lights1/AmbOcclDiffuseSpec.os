fragment_program AmbOcclDiffuseSpecAmbOcclDiffusePointH0FP unified
{
	delegate AmbOcclDiffusePointH6FPhlsl
	delegate AmbOcclDiffusePointH6FPcg
	delegate AmbOcclDiffusePointH4FPhlsl
	delegate AmbOcclDiffusePointH4FPcg
	delegate AmbOcclDiffusePointH6FPglsl
	delegate AmbOcclDiffusePointH4FPcgGL
	delegate AmbOcclDiffusePointH1FPhlsl
}

vertex_program AmbOcclDiffuseSpecAmbOcclDiffusePointH0VP unified
{
	delegate H6VPhlsl
	delegate H6VPcg
	delegate H4VPhlsl
	delegate H4VPcg
	delegate H6VPglsl
	delegate H4VPcgGL
	delegate H1VPhlsl
	delegate H1VPcg
}

fragment_program AmbOcclDiffuseSpecOcclDiffusePointSpecH1FP unified
{
	delegate OcclDiffusePointSpecH6FPhlsl
	delegate OcclDiffusePointSpecH6FPcg
	delegate OcclDiffusePointSpecH4FPhlsl
	delegate OcclDiffusePointSpecH4FPcg
	delegate OcclDiffusePointSpecH6FPglsl
	delegate OcclDiffusePointSpecH4FPcgGL
	delegate OcclDiffusePointSpecH1FPhlsl
}

vertex_program AmbOcclDiffuseSpecOcclDiffusePointSpecH1VP unified
{
	delegate H6VPhlsl
	delegate H6VPcg
	delegate H4VPhlsl
	delegate H4VPcg
	delegate H6VPglsl
	delegate H4VPcgGL
	delegate H1VPhlsl
	delegate H1VPcg
}

fragment_program AmbOcclDiffuseSpecOcclDiffusePointSpecShadH1FP unified
{
	delegate OcclDiffusePointSpecShadH6FPhlsl
	delegate OcclDiffusePointSpecShadH6FPcg
	delegate OcclDiffusePointSpecShadH4FPhlsl
	delegate OcclDiffusePointSpecShadH4FPcg
	delegate OcclDiffusePointSpecShadH6FPglsl
	delegate OcclDiffusePointSpecShadH4FPcgGL
	delegate OcclDiffusePointSpecShadH1FPhlsl
}

vertex_program AmbOcclDiffuseSpecOcclDiffusePointSpecShadH1VP unified
{
	delegate ShadH6VPhlsl
	delegate ShadH6VPcg
	delegate ShadH4VPhlsl
	delegate ShadH4VPcg
	delegate ShadH6VPglsl
	delegate ShadH4VPcgGL
	delegate ShadH1VPhlsl
	delegate ShadH1VPcg
}

fragment_program AmbOcclDiffuseSpecOcclDiffuseSpecH1FP unified
{
	delegate OcclDiffuseSpecH6FPhlsl
	delegate OcclDiffuseSpecH6FPcg
	delegate OcclDiffuseSpecH4FPhlsl
	delegate OcclDiffuseSpecH4FPcg
	delegate OcclDiffuseSpecH6FPglsl
	delegate OcclDiffuseSpecH4FPcgGL
	delegate OcclDiffuseSpecH1FPhlsl
}

vertex_program AmbOcclDiffuseSpecOcclDiffuseSpecH1VP unified
{
	delegate H6VPhlsl
	delegate H6VPcg
	delegate H4VPhlsl
	delegate H4VPcg
	delegate H6VPglsl
	delegate H4VPcgGL
	delegate H1VPhlsl
	delegate H1VPcg
}

fragment_program AmbOcclDiffuseSpecOcclDiffuseSpecShadH1FP unified
{
	delegate OcclDiffuseSpecShadH6FPhlsl
	delegate OcclDiffuseSpecShadH6FPcg
	delegate OcclDiffuseSpecShadH4FPhlsl
	delegate OcclDiffuseSpecShadH4FPcg
	delegate OcclDiffuseSpecShadH6FPglsl
	delegate OcclDiffuseSpecShadH4FPcgGL
	delegate OcclDiffuseSpecShadH1FPhlsl
}

vertex_program AmbOcclDiffuseSpecOcclDiffuseSpecShadH1VP unified
{
	delegate ShadH6VPhlsl
	delegate ShadH6VPcg
	delegate ShadH4VPhlsl
	delegate ShadH4VPcg
	delegate ShadH6VPglsl
	delegate ShadH4VPcgGL
	delegate ShadH1VPhlsl
	delegate ShadH1VPcg
}

material AmbOcclDiffuseSpec
{
	technique Stencil
	{
		scheme stencil
		pass AmbientPass
		{
			vertex_program_ref AmbOcclDiffuseSpecAmbOcclDiffusePointH0VP
			{
			}
			fragment_program_ref AmbOcclDiffuseSpecAmbOcclDiffusePointH0FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture whiteclear.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture whiteclear.png
			}
			texture_unit SpecularGrunge
			{
				texture whiteclear.png
			}
			texture_unit Glow
			{
				texture black.png
			}
		}
		pass PerSpotLightPass
		{
			iteration per_light spot
			vertex_program_ref AmbOcclDiffuseSpecOcclDiffuseSpecH1VP
			{
			}
			fragment_program_ref AmbOcclDiffuseSpecOcclDiffuseSpecH1FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture whiteclear.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture whiteclear.png
			}
			texture_unit SpecularGrunge
			{
				texture whiteclear.png
			}
			texture_unit Glow
			{
				texture black.png
			}
			texture_unit
			{
				content_type shadow
			}
		}
		pass PerPointLightPass
		{
			iteration per_light point
			vertex_program_ref AmbOcclDiffuseSpecOcclDiffusePointSpecH1VP
			{
			}
			fragment_program_ref AmbOcclDiffuseSpecOcclDiffusePointSpecH1FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture whiteclear.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture whiteclear.png
			}
			texture_unit SpecularGrunge
			{
				texture whiteclear.png
			}
			texture_unit Glow
			{
				texture black.png
			}
			texture_unit
			{
				content_type shadow
			}
		}
		pass PerDirectionalLightPass
		{
			iteration per_light directional
			vertex_program_ref AmbOcclDiffuseSpecOcclDiffusePointSpecH1VP
			{
			}
			fragment_program_ref AmbOcclDiffuseSpecOcclDiffusePointSpecH1FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture whiteclear.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture whiteclear.png
			}
			texture_unit SpecularGrunge
			{
				texture whiteclear.png
			}
			texture_unit Glow
			{
				texture black.png
			}
			texture_unit
			{
				content_type shadow
			}
		}
	}
	technique ShadowMap
	{
		scheme shadowmap
		pass AmbientPass
		{
			vertex_program_ref AmbOcclDiffuseSpecAmbOcclDiffusePointH0VP
			{
			}
			fragment_program_ref AmbOcclDiffuseSpecAmbOcclDiffusePointH0FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture whiteclear.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture whiteclear.png
			}
			texture_unit SpecularGrunge
			{
				texture whiteclear.png
			}
			texture_unit Glow
			{
				texture black.png
			}
		}
		pass PerSpotLightPass
		{
			iteration per_light spot
			vertex_program_ref AmbOcclDiffuseSpecOcclDiffuseSpecShadH1VP
			{
			}
			fragment_program_ref AmbOcclDiffuseSpecOcclDiffuseSpecShadH1FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture whiteclear.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture whiteclear.png
			}
			texture_unit SpecularGrunge
			{
				texture whiteclear.png
			}
			texture_unit Glow
			{
				texture black.png
			}
			texture_unit
			{
				content_type shadow
			}
		}
		pass PerPointLightPass
		{
			iteration per_light point
			vertex_program_ref AmbOcclDiffuseSpecOcclDiffusePointSpecShadH1VP
			{
			}
			fragment_program_ref AmbOcclDiffuseSpecOcclDiffusePointSpecShadH1FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture whiteclear.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture whiteclear.png
			}
			texture_unit SpecularGrunge
			{
				texture whiteclear.png
			}
			texture_unit Glow
			{
				texture black.png
			}
			texture_unit
			{
				content_type shadow
			}
		}
		pass PerDirectionalLightPass
		{
			iteration per_light directional
			vertex_program_ref AmbOcclDiffuseSpecOcclDiffusePointSpecShadH1VP
			{
			}
			fragment_program_ref AmbOcclDiffuseSpecOcclDiffusePointSpecShadH1FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture whiteclear.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture whiteclear.png
			}
			texture_unit SpecularGrunge
			{
				texture whiteclear.png
			}
			texture_unit Glow
			{
				texture black.png
			}
			texture_unit
			{
				content_type shadow
			}
		}
	}
	technique Base
	{
		pass AmbientPass
		{
			vertex_program_ref AmbOcclDiffuseSpecAmbOcclDiffusePointH0VP
			{
			}
			fragment_program_ref AmbOcclDiffuseSpecAmbOcclDiffusePointH0FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture whiteclear.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture whiteclear.png
			}
			texture_unit SpecularGrunge
			{
				texture whiteclear.png
			}
			texture_unit Glow
			{
				texture black.png
			}
		}
		pass PerSpotLightPass
		{
			iteration per_light spot
			vertex_program_ref AmbOcclDiffuseSpecOcclDiffuseSpecH1VP
			{
			}
			fragment_program_ref AmbOcclDiffuseSpecOcclDiffuseSpecH1FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture whiteclear.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture whiteclear.png
			}
			texture_unit SpecularGrunge
			{
				texture whiteclear.png
			}
			texture_unit Glow
			{
				texture black.png
			}
			texture_unit
			{
				content_type shadow
			}
		}
		pass PerPointLightPass
		{
			iteration per_light point
			vertex_program_ref AmbOcclDiffuseSpecOcclDiffusePointSpecH1VP
			{
			}
			fragment_program_ref AmbOcclDiffuseSpecOcclDiffusePointSpecH1FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture whiteclear.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture whiteclear.png
			}
			texture_unit SpecularGrunge
			{
				texture whiteclear.png
			}
			texture_unit Glow
			{
				texture black.png
			}
			texture_unit
			{
				content_type shadow
			}
		}
		pass PerDirectionalLightPass
		{
			iteration per_light directional
			vertex_program_ref AmbOcclDiffuseSpecOcclDiffusePointSpecH1VP
			{
			}
			fragment_program_ref AmbOcclDiffuseSpecOcclDiffusePointSpecH1FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture whiteclear.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture whiteclear.png
			}
			texture_unit SpecularGrunge
			{
				texture whiteclear.png
			}
			texture_unit Glow
			{
				texture black.png
			}
			texture_unit
			{
				content_type shadow
			}
		}
	}
	technique Fallback
	{
		pass AmbientPass
		{
			vertex_program_ref AmbOcclDiffuseSpecAmbOcclDiffusePointH0VP
			{
			}
			fragment_program_ref AmbOcclDiffuseSpecAmbOcclDiffusePointH0FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture whiteclear.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture whiteclear.png
			}
			texture_unit SpecularGrunge
			{
				texture whiteclear.png
			}
			texture_unit Glow
			{
				texture black.png
			}
		}
		pass PerSpotLightPass
		{
			iteration per_light spot
			vertex_program_ref AmbOcclDiffuseSpecOcclDiffuseSpecH1VP
			{
			}
			fragment_program_ref AmbOcclDiffuseSpecOcclDiffuseSpecH1FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture whiteclear.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture whiteclear.png
			}
			texture_unit SpecularGrunge
			{
				texture whiteclear.png
			}
			texture_unit Glow
			{
				texture black.png
			}
			texture_unit
			{
				content_type shadow
			}
		}
		pass PerPointLightPass
		{
			iteration per_light point
			vertex_program_ref AmbOcclDiffuseSpecOcclDiffusePointSpecH1VP
			{
			}
			fragment_program_ref AmbOcclDiffuseSpecOcclDiffusePointSpecH1FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture whiteclear.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture whiteclear.png
			}
			texture_unit SpecularGrunge
			{
				texture whiteclear.png
			}
			texture_unit Glow
			{
				texture black.png
			}
			texture_unit
			{
				content_type shadow
			}
		}
		pass PerDirectionalLightPass
		{
			iteration per_light directional
			vertex_program_ref AmbOcclDiffuseSpecOcclDiffusePointSpecH1VP
			{
			}
			fragment_program_ref AmbOcclDiffuseSpecOcclDiffusePointSpecH1FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture whiteclear.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture whiteclear.png
			}
			texture_unit SpecularGrunge
			{
				texture whiteclear.png
			}
			texture_unit Glow
			{
				texture black.png
			}
			texture_unit
			{
				content_type shadow
			}
		}
	}
	technique FixedFunction
	{
		pass OnlyPass
		{
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit Glow
			{
				texture black.png
				colour_op add
			}
		}
	}
	technique Lite
	{
		scheme lite
		pass AmbientPass
		{
			vertex_program_ref AmbOcclDiffuseSpecAmbOcclDiffusePointH0VP
			{
			}
			fragment_program_ref AmbOcclDiffuseSpecAmbOcclDiffusePointH0FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture whiteclear.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture whiteclear.png
			}
			texture_unit SpecularGrunge
			{
				texture whiteclear.png
			}
			texture_unit Glow
			{
				texture black.png
			}
		}
		pass PerSpotLightPass
		{
			iteration per_light spot
			vertex_program_ref AmbOcclDiffuseSpecOcclDiffuseSpecH1VP
			{
			}
			fragment_program_ref AmbOcclDiffuseSpecOcclDiffuseSpecH1FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture whiteclear.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture whiteclear.png
			}
			texture_unit SpecularGrunge
			{
				texture whiteclear.png
			}
			texture_unit Glow
			{
				texture black.png
			}
			texture_unit
			{
				content_type shadow
			}
		}
		pass PerPointLightPass
		{
			iteration per_light point
			vertex_program_ref AmbOcclDiffuseSpecOcclDiffusePointSpecH1VP
			{
			}
			fragment_program_ref AmbOcclDiffuseSpecOcclDiffusePointSpecH1FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture whiteclear.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture whiteclear.png
			}
			texture_unit SpecularGrunge
			{
				texture whiteclear.png
			}
			texture_unit Glow
			{
				texture black.png
			}
			texture_unit
			{
				content_type shadow
			}
		}
		pass PerDirectionalLightPass
		{
			iteration per_light directional
			vertex_program_ref AmbOcclDiffuseSpecOcclDiffusePointSpecH1VP
			{
			}
			fragment_program_ref AmbOcclDiffuseSpecOcclDiffusePointSpecH1FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture whiteclear.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture whiteclear.png
			}
			texture_unit SpecularGrunge
			{
				texture whiteclear.png
			}
			texture_unit Glow
			{
				texture black.png
			}
			texture_unit
			{
				content_type shadow
			}
		}
	}
	technique LiteFixedFunction
	{
		scheme lite
		pass OnlyPass
		{
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit Glow
			{
				texture black.png
				colour_op add
			}
		}
	}
}
