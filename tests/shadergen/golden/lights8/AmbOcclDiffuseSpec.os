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

fragment_program AmbOcclDiffuseSpecAmbOcclDiffuseSpecH3FP unified
{
	delegate AmbOcclDiffuseSpecH6FPhlsl
	delegate AmbOcclDiffuseSpecH6FPcg
	delegate AmbOcclDiffuseSpecH4FPhlsl
	delegate AmbOcclDiffuseSpecH4FPcg
	delegate AmbOcclDiffuseSpecH6FPglsl
	delegate AmbOcclDiffuseSpecH4FPcgGL
}

vertex_program AmbOcclDiffuseSpecAmbOcclDiffuseSpecH3VP unified
{
	delegate H6VPhlsl
	delegate H6VPcg
	delegate H4VPhlsl
	delegate H4VPcg
	delegate H6VPglsl
	delegate H4VPcgGL
}

fragment_program AmbOcclDiffuseSpecAmbOcclDiffuseSpecH8FP unified
{
	delegate AmbOcclDiffuseSpecH6FPhlsl
	delegate AmbOcclDiffuseSpecH6FPcg
	delegate AmbOcclDiffuseSpecH4FPhlsl
	delegate AmbOcclDiffuseSpecH4FPcg
	delegate AmbOcclDiffuseSpecH6FPglsl
	delegate AmbOcclDiffuseSpecH4FPcgGL
}

vertex_program AmbOcclDiffuseSpecAmbOcclDiffuseSpecH8VP unified
{
	delegate H6VPhlsl
	delegate H6VPcg
	delegate H4VPhlsl
	delegate H4VPcg
	delegate H6VPglsl
	delegate H4VPcgGL
}

fragment_program AmbOcclDiffuseSpecAmbOcclDiffuseSpecShadH8FP unified
{
	delegate AmbOcclDiffuseSpecShadAdvH6FPhlsl
	delegate AmbOcclDiffuseSpecShadAdvH6FPcg
	delegate AmbOcclDiffuseSpecShadH4FPhlsl
	delegate AmbOcclDiffuseSpecShadH4FPcg
	delegate AmbOcclDiffuseSpecShadAdvH6FPglsl
	delegate AmbOcclDiffuseSpecShadH4FPcgGL
}

vertex_program AmbOcclDiffuseSpecAmbOcclDiffuseSpecShadH8VP unified
{
	delegate ShadAdvH6VPhlsl
	delegate ShadH6VPcg
	delegate ShadH4VPhlsl
	delegate ShadH4VPcg
	delegate ShadAdvH6VPglsl
	delegate ShadH4VPcgGL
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
		pass OnlyPass
		{
			vertex_program_ref AmbOcclDiffuseSpecAmbOcclDiffuseSpecShadH8VP
			{
			}
			fragment_program_ref AmbOcclDiffuseSpecAmbOcclDiffuseSpecShadH8FP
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
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
		}
	}
	technique Base
	{
		pass OnlyPass
		{
			vertex_program_ref AmbOcclDiffuseSpecAmbOcclDiffuseSpecH8VP
			{
			}
			fragment_program_ref AmbOcclDiffuseSpecAmbOcclDiffuseSpecH8FP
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
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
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
		pass OnlyPass
		{
			vertex_program_ref AmbOcclDiffuseSpecAmbOcclDiffuseSpecH3VP
			{
			}
			fragment_program_ref AmbOcclDiffuseSpecAmbOcclDiffuseSpecH3FP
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
			texture_unit
			{
				content_type shadow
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
